/******************************************************************************
 CheckLib.sc: what the compiler checks reach in another script: a class with
 methods and properties, a public instance of it and a public procedure.
******************************************************************************/
(include "sci.sh")
(script 60)
(use "Obj")

(class CheckBase of Obj
	(properties
		value 7
		step 2
	)

	(method (double)
		(return (* value 2))
	)

	(method (describe)
		(return 1)
	)

	(method (addTo pX pY)
		(return (+ (+ value pX) pY))
	)
)

(instance public checkThing of CheckBase
	(properties
		value 40
	)
)

(procedure public (Triple pX)
	(return (* pX 3))
)
